#pragma once
// What each script command takes, in words: the operands of every row of the command table,
// in its order, for the messages of hotaru-tool lint and the maker's reference. Operands are
// separated by ","; those in brackets may be left out, and so may every one after them. A
// command whose operands are one text of its own (a script and label, a voice, an address)
// has one operand and the compiler takes the whole text for it.

#include <cstddef>
#include <iterator>
#include <string_view>

#include "script/command_table.h"

namespace hotaru {

struct CommandUsage {
  std::string_view name;      // as in the command table, trailing blank and all
  std::string_view operands;  // "" for a command that takes none
};

inline constexpr CommandUsage kCommandUsages[] = {
    {"BG ", "picture[,effect]"},
    {"GRA ", "picture[,effect]"},
    {"BGKEEP ", "picture[,effect]"},
    {"SPR", "picture[,picture,picture,picture,picture][,effect]"},
    {"CLRS", "[effect]"},
    {"CLRB", "[effect]"},
    {"CV ", "voice"},
    {"SE ", "sound"},
    {"SELOOP", "sound,channel"},
    {"SEOFF", "channel"},
    {"XFADE ", ""},
    {"MUSIC ", "track"},
    {"JMP ", "script[:label]"},
    {"CHAIN ", "script[:label]"},
    {"CALL ", "script[:label]"},
    {"GO ", "label"},
    {"IF ", "condition[ @command or !assignment]"},
    {"ELSE", ""},
    {"END", ""},
    {"RETURN", ""},
    {"STOP", ""},
    {"SHAKE ", "type,amplitude,time"},
    {"WIN_OPEN", "milliseconds"},
    {"WIN_CLOSE", "milliseconds"},
    {"SLEEP ", "milliseconds"},
    {"UNTIL", "[CV or SE]"},
    {"GAMEINIT", ""},
    {"LOOP", "[condition]"},
    {"BRING ", "[FAST or SLOW][,zoom,zoom,zoom]"},
    {"TITLE ", "text"},
    {"SAVECTRL ", "value"},
    {"MASK", "rule picture"},
    {"MAP", "map"},
    {"DBG_MODE", "value"},
    {"GAMECLR", ""},
    {"EXITGAME", ""},
    {"LOAD", "[slot]"},
    {"CJMP", ""},
    {"SETNAME", "prompt,name number"},
    {"CONFIG", ""},
    {"VIEWER ", "page"},
    {"OVR ", "picture[,effect]"},
    {"WATCH ", "ON or OFF or slot,variable"},
    {"OBJ_SET ", "object,picture,x,y,value"},
    {"OBJ_DEL ", "object"},
    {"OBJ_IN ", "object,milliseconds,x,y,value"},
    {"OBJ_OUT ", "object,milliseconds,x,y,value"},
    {"OBJ_MOV ", "object,milliseconds,x,y,value"},
    {"ANIM ", "movie"},
    {"MAINTENANCE", "value"},
    {"BREAK", ""},
    {"MAKE_MASK ", "pattern"},
    {"TW_SET", "flag"},
    {"WEB ", "address"},
    {"FACE", "picture[,effect]"},
    {"VSYNC", ""},
    {"OBJ ", "object,x,y[,alpha,value,value]"},
    {"SPECIAL", "value"},
    {"SCROLL ", "picture,direction[,speed]"},
    {"ROLLMODE ", "on[,a,b][,c]"},
    {"GRA_ENTRY ", "picture"},
    {"GAME", ""},
    {"UPDATE", "[effect]"},
    {"IN_SPR ", "slot,milliseconds,x[,y]"},
    {"OUT_SPR ", "slot,milliseconds,x[,y]"},
    {"MOV_SPR", "slot,milliseconds,x[,y]"},
    {"CLICK", ""},
    {"CLS", ""},
    {"POS_SPR ", "slot,x,y,value"},
    {"MFADE", "milliseconds,rule picture"},
    {"CHAR", "slot,picture,x,y"},
    {"DEL_CHAR", "slot"},
    {"MEMCLR", ""},
    {"MULTI ", "sound"},
    {"CHG_TW ", "picture,x,y,text x,text y,text width,text height,name x,name y,mark x,mark y"},
    {"TW_MODE", "mode"},
    {"TRANS_SPR", "slot,alpha"},
    {"ZOOM_SPR", "slot,zoom,value"},
    {"DICT", "page"},
    {"SAVE_THMB", "picture"},
    {"LPSEFO", "milliseconds,channel"},
    {"BGZOOM", "zoom,milliseconds,x,y"},
    {"LPSEFI", "sound,milliseconds,channel"},
    {"LPSEXF", "sound,milliseconds"},
};
static_assert(std::size(kCommandUsages) == kCommandCount);

// The rows of both tables name the same commands in the same order.
constexpr bool UsagesFollowTheCommandTable() {
  for (size_t i = 0; i < kCommandCount; ++i)
    if (kCommandUsages[i].name != kCommands[i].name) return false;
  return true;
}
static_assert(UsagesFollowTheCommandTable(), "kCommandUsages follows kCommands row by row");

}  // namespace hotaru
