# Writes a C++ source that holds a file's bytes as one of the executable's embedded resources.
# cmake -DINPUT=<file> -DOUTPUT=<source> -DID=<resource id> -DSYMBOL=<name> -P embed_resource.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n  " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; do not edit.\n"
"#include <cstddef>\n\n"
"namespace Vyr {\n"
"extern const unsigned char ${SYMBOL}[] = {\n  ${bytes}0x00};\n"
"extern const size_t ${SYMBOL}Size = ${size};\n"
"extern const int ${SYMBOL}Id = ${ID};\n"
"}  // namespace Vyr\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
