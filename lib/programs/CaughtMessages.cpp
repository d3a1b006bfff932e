#include "programs/CaughtMessages.h"

CaughtMessages::CaughtMessages() : previous_(&kvr::CurrentMessageSink()) {
    kvr::InstallMessageSink(&recorder_);
}

CaughtMessages::~CaughtMessages() {
    kvr::InstallMessageSink(previous_);
}
