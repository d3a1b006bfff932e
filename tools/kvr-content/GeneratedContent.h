#pragma once

#include <string>

// A content text of `items` items of all six task types, spread over every
// topic, with level numbers running 1..9 in each section: for benchmarks and
// long runs that need a large content, not a meaningful one. Returned in
// code page 1250, as the container stores it. It names pictures and
// recordings that do not exist.
std::string GeneratedContentText(int items);
