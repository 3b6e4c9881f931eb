// The real peers that the net tests play against (scripts/net-peers.sh): the folder they run
// in, as the fixture hands it over in ORVANE_NET_PEERS, and the loopback port each peer took,
// from that folder's "ports" file (one "name port" pair a line).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace orvane::test {

inline std::string NetPeerDir()
{
    const char* dir = std::getenv("ORVANE_NET_PEERS");
    return dir != nullptr ? dir : "";
}

// The port of the named peer; a peer the file does not name fails the test and gives the
// discard port, where nothing answers.
inline unsigned NetPeerPort(const std::string& name)
{
    std::ifstream file(NetPeerDir() + "/ports", std::ios::binary);
    std::string peer;
    unsigned port = 0;
    while (file >> peer >> port) {
        if (peer == name) {
            return port;
        }
    }
    ADD_FAILURE() << "no port for " << name;
    return 9;
}

}  // namespace orvane::test
