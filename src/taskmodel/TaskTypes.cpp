#include "taskmodel/TaskTypes.h"

char TaskTypeLetter(int taskType) {
    return taskType >= 0 && taskType < kTaskTypeCount ? kTaskTypes[static_cast<std::size_t>(taskType)].letter
                                                      : '?';
}

char CategoryLetter(int category) {
    return category >= 0 && category < kCategoryCount ? kCategories[static_cast<std::size_t>(category)].letter
                                                      : '?';
}
