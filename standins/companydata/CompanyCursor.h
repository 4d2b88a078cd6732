// A prepared statement over the company database (TCompanyConnection):
// parameters bound by number from 1, columns read by number from 0.
#pragma once

#include "platform/rtl/Types.h"

#include <string>
#include <string_view>

namespace kqxr {

enum class TCompanyValue { Null, Integer, Number, Text };

class TCompanyCursor {
public:
    virtual ~TCompanyCursor() = default;

    virtual void Bind(int index, std::string_view text) = 0;
    virtual void Bind(int index, vcl::Int64 value) = 0;
    virtual void Bind(int index, double value) = 0;
    virtual int ParameterCount() const = 0;

    // True while a row is ready, false when done; raises on failure.
    virtual bool Step() = 0;
    // Back to before the first row; the bindings stay.
    virtual void Reset() = 0;
    virtual void ClearBindings() = 0;
    // The rows the last run of an INSERT, UPDATE or DELETE changed.
    virtual int Changes() const = 0;

    virtual int ColumnCount() const = 0;
    virtual TCompanyValue Type(int column) const = 0;
    // The column's text ("" for NULL), valid until the next Step or Reset.
    virtual std::string_view View(int column) const = 0;
    virtual vcl::Int64 Int(int column) const = 0;
    virtual double Number(int column) const = 0;

    std::string Text(int column) const { return std::string(View(column)); }
};

} // namespace kqxr
