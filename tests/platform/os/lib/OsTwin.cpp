// A second library that sits beside OsProbe.so and nowhere on the search
// path, for loading a library beside another.
extern "C" int OsTwinAnswer() { return 7; }
