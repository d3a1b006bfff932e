#pragma once

#include "studio/StudioWork.h"

namespace studio {

// Gives an edited item the pictures and recordings the work held for it
// before the edit: a picture or a recording whose name or text changed with
// the edit ("wnuczek" renamed "wnuk") is copied to the new name, unless the
// work already holds one there. Recordings go by what they are (the word,
// the definition, the question), so an item of another kind takes only
// those both kinds have.
void CarryMedia(StudioWork& work, const StudioItem& before, const StudioItem& after);

// Drops those of the item's pictures and recordings that no item of the work
// uses (after a rename, what the old name held).
void DropUnusedMedia(StudioWork& work, const StudioItem& item);

} // namespace studio
