/*
 * Joins the marks and the text, which itself stays unchanged.
 */
#include "PolishQuotes.h"

std::string Quoted(const std::string& text) {
    return "„" + text + "”";
}
