#pragma once
// Where AppLog writes: AppLog.txt in the working directory until a run
// names another file (the save folder of an installed game).

void SetAppLogPath(const char* path); // null or "" = AppLog.txt here
