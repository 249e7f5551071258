#pragma once
// Deterministic web pages that look like real ones to a tokenizer: a head with metas, links,
// inline script and style, and a body of navigation, articles, tables, comments and
// character references, in UTF-8. The same size and seed always give the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace pindlo::bench {

std::string RealisticPage(std::size_t bytes, std::uint32_t seed = 1);

} // namespace pindlo::bench
