#pragma once
// Runs the current test again in a network of its own: a new user, network and mount namespace
// (`unshare -rnm`) where only loopback exists, and optionally /etc/resolv.conf is replaced, so
// that the system's own resolver, as Pindlo uses it, asks a name server the test runs, or finds
// no network at all.
//
//     if (!PrivateNetwork::Entered(resolvConf))
//         return; // run and judged inside, or skipped where namespaces are not allowed

#include <string>

namespace pindlo::test::PrivateNetwork {

// True inside, where the test goes on. `resolvConf` becomes /etc/resolv.conf there ("" keeps the
// machine's, which loopback alone cannot reach: no network); `loopbackUp`: whether 127.0.0.1
// works there.
bool Entered(const std::string& resolvConf, bool loopbackUp = true);

} // namespace pindlo::test::PrivateNetwork
