// A library of the right name without the controller export.
extern "C" int SomethingElse() {
    return 2;
}
