// kqxr-company: writes a large company database for measuring the
// receivable report (CompanyGenerator.h).
//
//   kqxr-company [--documents N] [--customers N] FILE
#include "data/company/generator/CompanyGenerator.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

int Count(const std::string& option, const char* text) {
    const std::string value = text;
    if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos) {
        std::cerr << "kqxr-company: " << option << " " << value << ": expected a count\n";
        std::exit(2);
    }
    return std::stoi(value);
}

} // namespace

int main(int argc, char** argv) {
    kqxr::TCompanyGeneration size;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--documents" || arg == "--customers") && i + 1 < argc)
            (arg == "--documents" ? size.Documents : size.Customers) = Count(arg, argv[++i]);
        else if (!arg.empty() && arg[0] != '-' && file.empty())
            file = arg;
        else {
            std::cerr << "usage: kqxr-company [--documents N] [--customers N] FILE\n";
            return 2;
        }
    }
    if (file.empty() || std::filesystem::exists(file)) {
        std::cerr << "kqxr-company: give a FILE that does not exist yet\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        kqxr::GenerateCompany(file, size);
    } catch (const std::exception& e) {
        std::cerr << "kqxr-company: " << e.what() << "\n";
        std::filesystem::remove(file);
        return 1;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "kqxr-company: " << file << ": " << size.Documents << " documents of "
              << size.Customers << " customers in " << seconds << " s\n";
    return 0;
}
