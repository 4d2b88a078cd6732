// The class registry: creating automation objects by ProgID.
//
// CreateOleObject looks the ProgID up (without regard to case) among the
// classes registered in this process first, then in the registry stand-in,
// where an in-process server is registered as
//
//     [HKEY_CLASSES_ROOT\Vendor.Class]
//     Library=/opt/vkr/lib/VendorServer.so
//     Factory=VendorCreateObject
//
// Factory names a symbol the library exports with C linkage, of type
// TOleFactoryProc (write it with VCL_OLE_FACTORY). A library loaded this way
// stays loaded for the life of the process: objects it made may still be
// alive anywhere.
#pragma once

#include "platform/variant/Dispatch.h"

#include <functional>
#include <memory>
#include <string>

namespace vcl {

// The factory a library exports: a new object of the class progID (the
// caller owns it and deletes it through IDispatch's virtual destructor), or
// nullptr when the library cannot make one. It must not let an exception out.
using TOleFactoryProc = IDispatch* (*)(const char* progID);

#define VCL_OLE_FACTORY(Name)                                                              \
    extern "C" __attribute__((visibility("default"))) ::vcl::IDispatch* Name(const char* progID)

using TOleClassFactory = std::function<std::shared_ptr<IDispatch>()>;

// Registers (or replaces) a class built into the process.
void RegisterOleClass(const std::string& progID, TOleClassFactory factory);
// False when progID was not registered.
bool UnregisterOleClass(const std::string& progID);

// A Variant holding a new object of the class. EOleException (Source: the
// ProgID) when the class is unknown ("Invalid class string"), its library or
// factory cannot be loaded, or the factory fails.
Variant CreateOleObject(const std::string& progID);

} // namespace vcl
