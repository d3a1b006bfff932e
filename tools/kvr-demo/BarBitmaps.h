#pragma once

#include <QByteArray>

#include <map>
#include <string>

// The control bar's own pictures, drawn on the bar's colour: the loudspeaker
// of the replay symbol and every tile bitmap of the clock, as BMP files by
// their container names (UTF-8). The clock's tiles are cut where the bar's
// clock places them, from a stopwatch whose red sector is the time left.
std::map<std::string, QByteArray> DrawBarBitmaps();
