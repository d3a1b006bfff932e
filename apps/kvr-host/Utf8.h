#pragma once

#include <QString>

#include <string>

// The program's texts are UTF-8 std::strings; Qt's are QStrings.
QString Utf8(const std::string& text);
std::string Utf8(const QString& text);
