ikkkbk7
EMkkknkkknk	E@kkknkkk

ZPYfa