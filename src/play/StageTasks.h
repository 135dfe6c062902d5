#pragma once
// The stage's other two tasks, made by the stage start next to the play
// task: the sidebar and the boss life and time gauge. Non-owning (the task
// list owns them); null while there is none. Their destructors clear them.

class Task;

extern Task* sidebarTask;
extern Task* gaugeTask;
