#pragma once

// Shared by the list and string list tests: an object that counts the live
// copies (to see what a list frees) and the message of an EListError.

#include "platform/rtl/classes.h"
#include "platform/rtl/exceptions.h"

#include <QString>
#include <functional>

struct Counted : TObject {
    explicit Counted(int *live) : live(live) { ++*live; }
    ~Counted() override { --*live; }
    int *live;
};

inline QString ListErrorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EListError &e) {
        return e.Message;
    }
    return QStringLiteral("<no EListError>");
}
