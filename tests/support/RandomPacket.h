#pragma once
// A random packet of a few words, blanks and line ends, as a paste would
// bring, for the random edit tests.
#include <random>

#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/text/TokenPacket.h"

namespace zarto::test {

doc::core::Ref<doc::core::TokenPacket> randomPacket(std::mt19937& rng);

}  // namespace zarto::test
