#include "programs/ControlDraw.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

bool Matches(const DrawItem& trained, const DrawItem& candidate, DrawMatch match) {
    if (candidate.trained || candidate.taskType != trained.taskType) {
        return false;
    }
    switch (match) {
    case DrawMatch::Exact:
        return candidate.level == trained.level && candidate.category == trained.category;
    case DrawMatch::Level:
        return candidate.level == trained.level;
    case DrawMatch::Category:
        return candidate.category == trained.category;
    case DrawMatch::TaskType:
        return true;
    }
    return false;
}

} // namespace

int ControlDraw::Count(DrawMatch match) const {
    return static_cast<int>(std::ranges::count(drawn, match, &DrawnControl::match));
}

ControlDraw DrawControlSet(const std::vector<DrawItem>& items, std::mt19937& random) {
    std::vector<std::size_t> candidates(items.size());
    std::iota(candidates.begin(), candidates.end(), std::size_t{0});
    std::shuffle(candidates.begin(), candidates.end(), random);
    std::vector<std::size_t> waiting; // trained items without a control yet, in their order
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].trained) {
            waiting.push_back(i);
        }
    }
    std::vector<bool> taken(items.size(), false);
    ControlDraw draw;
    for (DrawMatch match : {DrawMatch::Exact, DrawMatch::Level, DrawMatch::Category, DrawMatch::TaskType}) {
        std::erase_if(waiting, [&](std::size_t trained) {
            const auto found = std::ranges::find_if(candidates, [&](std::size_t candidate) {
                return !taken[candidate] && Matches(items[trained], items[candidate], match);
            });
            if (found == candidates.end()) {
                return false;
            }
            taken[*found] = true;
            draw.drawn.push_back({*found, trained, match});
            return true;
        });
    }
    draw.unmatched = static_cast<int>(waiting.size());
    std::ranges::sort(draw.drawn, {}, &DrawnControl::trained);
    return draw;
}
