// A language library that lacks "BIG5toGB": loading it must fail.
extern "C" int GBtoBIG5(const char* text, int length, char* out, int capacity) { return 0; }
