// The exception classes module code names.
//
// Every exception carries its message and reports its class name, because
// error reports and dialogs print both ("EConvertError: ...").
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace vcl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const std::string& Message() const noexcept { return FMessage; }
    void SetMessage(std::string message) { FMessage = std::move(message); }
    virtual std::string ClassName() const { return "Exception"; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// Declares a subclass that only changes the class name.
#define VCL_DECLARE_EXCEPTION(Name, Base)                                                  \
    class Name : public Base {                                                             \
    public:                                                                                \
        using Base::Base;                                                                  \
        std::string ClassName() const override { return #Name; }                           \
    }

VCL_DECLARE_EXCEPTION(EConvertError, Exception);
VCL_DECLARE_EXCEPTION(EVariantError, Exception);
VCL_DECLARE_EXCEPTION(EListError, Exception);
VCL_DECLARE_EXCEPTION(EPropertyError, Exception);
VCL_DECLARE_EXCEPTION(EClassNotFound, Exception);
VCL_DECLARE_EXCEPTION(EComponentError, Exception);
VCL_DECLARE_EXCEPTION(EReadError, Exception);
VCL_DECLARE_EXCEPTION(EInvalidOperation, Exception);

// A failed input or output operation, with the operating system's error code.
class EInOutError : public Exception {
public:
    EInOutError(std::string message, int errorCode)
        : Exception(std::move(message)), ErrorCode(errorCode) {}
    std::string ClassName() const override { return "EInOutError"; }
    int ErrorCode;
};

// A failed operating-system call, with its error code.
class EWin32Error : public Exception {
public:
    EWin32Error(std::string message, unsigned errorCode)
        : Exception(std::move(message)), ErrorCode(errorCode) {}
    std::string ClassName() const override { return "EWin32Error"; }
    unsigned ErrorCode;
};

// A failure of the database engine, with every error the engine reported
// (the first is the most specific).
class EDBEngineError : public Exception {
public:
    struct TDBError {
        int ErrorCode = 0;
        std::string Message;
    };
    EDBEngineError(std::string message, std::vector<TDBError> errors)
        : Exception(std::move(message)), Errors(std::move(errors)) {}
    std::string ClassName() const override { return "EDBEngineError"; }
    int ErrorCount() const { return static_cast<int>(Errors.size()); }
    std::vector<TDBError> Errors;
};

// A failure reported by an automation object: the member that failed and the
// object's own error text (the message).
class EOleException : public Exception {
public:
    EOleException(std::string message, std::string member, std::string source = {},
                  int errorCode = -1)
        : Exception(std::move(message)), Member(std::move(member)), Source(std::move(source)),
          ErrorCode(errorCode) {}
    std::string ClassName() const override { return "EOleException"; }
    std::string Member;
    std::string Source;
    int ErrorCode;
};

} // namespace vcl
