#pragma once

#include "platform/core/AnsiString.h"

#include <vector>

class TWinControl;

// One value-bearing control: its name and its value as text.
struct PARAM {
    AnsiString name;
    AnsiString value;
};

// Pairs in insertion order until ParamsToText sorts them.
using LPAR = std::vector<PARAM>;

// Empties `list` and fills it from the direct children of `container`;
// group boxes and panels are collected in place of themselves.
void CollectParams(const TWinControl* container, LPAR& list);
LPAR CollectParams(const TWinControl* container);

// Sorts `list` by name (byte order) and writes "name=value; " for every pair.
void ParamsToText(LPAR& list, AnsiString& text);
AnsiString ParamsToText(LPAR list);

// Brings the edit of every up-down inside `container` back into the
// up-down's range; empty edits are left alone.
void ClampUpDownEdits(const TWinControl* container);
