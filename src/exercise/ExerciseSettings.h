#pragma once

struct TavelkorSettings;

// The settings as the exercise window reads them: rules over the data
// module's settings copy, with no control at hand.
namespace ExerciseSettings {

// The board lies in one row of three instead of the grid: for sentences,
// true/false and structures (set types 3, 4, 5), and for the words (set types
// 0, 6, 7) above level 51. The initial selection and the arrow keys follow it.
bool ThreePictures(const TavelkorSettings& settings);
// The number of elements, kept to the slots there are.
int ElementCount(const TavelkorSettings& settings);
// The selection's frame shows: keyboard or control-bar answers are on.
bool SelectionShown(const TavelkorSettings& settings);
// The control bar's level figure: the level, or for the sets by category the
// category's number, for true/false its level, for structures the
// structure's number.
int LevelFigure(const TavelkorSettings& settings);

} // namespace ExerciseSettings
