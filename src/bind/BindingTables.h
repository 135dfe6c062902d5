#pragma once
// Every binding file's registration table. A new bind_<area>.cpp adds its
// table here and to the lists in StageApi.cpp (and TalkApi.cpp when the
// ending needs it).

#include "script/Binding.h"

extern const BindingTable bindDebugTable;    // bind_debug.cpp: dbgprint
extern const BindingTable bindCursorTable;   // bind_cursor.cpp: iMouse
extern const BindingTable bindActorTable;    // bind_actor.cpp: motion, movers, combat values, attach
extern const BindingTable bindQueryTable;    // bind_query.cpp: handles, getters, aim, dist
extern const BindingTable bindSpawnTable;    // bind_spawn.cpp: the create* functions
extern const BindingTable bindStageTable;    // bind_stage.cpp: stage counters, timer, map and layout
extern const BindingTable bindPlayerTable;   // bind_player.cpp: playerAddSubWeapon
extern const BindingTable bindHudTable;      // bind_hud.cpp: stage timer, life gauge, spell-card banners
extern const BindingTable bindGraphicsTable; // bind_graphics.cpp: images and walk patterns
extern const BindingTable bindSoundTable;    // bind_sound.cpp: sound effects and music
extern const BindingTable bindTeamTable;     // bind_team.cpp: players' characters, team, captives
extern const BindingTable bindVarsTable;     // bind_vars.cpp: actor and game script variables
extern const BindingTable bindTalkTable;     // bind_talk.cpp: conversations over the stage and the ending
extern const BindingTable bindEndingTable;   // bind_talk.cpp: the ending's own setBackGround
