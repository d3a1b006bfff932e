#include "TaskNames.h"

#include "taskmodel/TaskTypes.h"

namespace {

QString Capitalised(const char* keyword) {
    const QString lower = QString::fromUtf8(keyword).toLower();
    return lower.left(1).toUpper() + lower.mid(1);
}

} // namespace

QString TaskTypeName(int taskType) {
    return taskType >= 0 && taskType < kTaskTypeCount
               ? Capitalised(kTaskTypes[static_cast<std::size_t>(taskType)].keyword)
               : QString("Rodzaj zadań %1").arg(taskType);
}

QString CategoryName(int category) {
    return category >= 0 && category < kCategoryCount
               ? Capitalised(kCategories[static_cast<std::size_t>(category)].keyword)
               : QString("Kategoria %1").arg(category);
}

QString DeviceName(AnswerDevice device) {
    switch (device) {
    case AnswerDevice::Mouse:
        return "mysz";
    case AnswerDevice::Touch:
        return "ekran dotykowy";
    case AnswerDevice::Keyboard:
        return "klawiatura";
    case AnswerDevice::Bar:
        return "panel";
    case AnswerDevice::None:
        break;
    }
    return "—";
}

bool HasCategories(int taskType) {
    return taskType >= 0 && taskType < kTaskTypeCount &&
           kTaskTypes[static_cast<std::size_t>(taskType)].topics == kCategoryCount;
}
