#pragma once

#include <string>

// The text (UTF-8) between Polish quotation marks, „so”: how every message to
// the therapist names a patient or a file.
std::string Quoted(const std::string& text);
