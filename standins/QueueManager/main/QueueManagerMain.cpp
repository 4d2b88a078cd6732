// kqxr-queuemanager: the queue manager program. It does not design
// reports; it records each request it gets, one JSON object a line, so
// that a test or a user can see what the report forms asked for.
//
//     kqxr-queuemanager --record FILE open-report JOB KEY USER PRODUCT OPENER design|view
//
// Exit status: 0 recorded (the report counts as opened), 2 bad arguments,
// 3 the record cannot be written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A JSON string: quotes, backslashes and control characters escaped; the
// rest (UTF-8) as it is.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

int Usage() {
    std::cerr << "usage: kqxr-queuemanager --record FILE open-report JOB KEY USER PRODUCT OPENER "
                 "design|view\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 9 || args[0] != "--record" || args[2] != "open-report") return Usage();
    const std::string& mode = args[8];
    if (mode != "design" && mode != "view") return Usage();
    for (char c : args[6])
        if (c < '0' || c > '9') return Usage();
    const std::string line = "{\"request\":\"open-report\",\"job\":" + Quoted(args[3]) +
                             ",\"key\":" + Quoted(args[4]) + ",\"user\":" + Quoted(args[5]) +
                             ",\"product\":" + (args[6].empty() ? "0" : args[6]) +
                             ",\"opener\":" + Quoted(args[7]) + ",\"mode\":" + Quoted(mode) + "}\n";
    std::ofstream out(args[1], std::ios::app | std::ios::binary);
    if (!out || !(out << line) || !out.flush()) {
        std::cerr << "kqxr-queuemanager: cannot write " << args[1] << "\n";
        return 3;
    }
    return 0;
}
