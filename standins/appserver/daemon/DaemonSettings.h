// The connection limits of the daemon, from section "AppServer" of the
// server configuration (RelvaneS.ini of the installation the registry
// stand-in names), each key optional:
//
//   MaxConnections     connections served at once            1000
//   IdleTimeOut        seconds a connection may go without a call   600
//   FirstFrameTimeOut  seconds a new connection has for its Open     10
//
// A value that is no number or not above 0 keeps the default (reported in
// Problems, for the log).
#pragma once

#include <string>

namespace kqxr {

struct TDaemonSettings {
    int MaxConnections = 1000;
    int IdleTimeOut = 600;
    int FirstFrameTimeOut = 10;
    std::string Source;   // the file read, "" when there is none
    std::string Problems; // keys whose value was refused
};

TDaemonSettings ReadDaemonSettings();

} // namespace kqxr
