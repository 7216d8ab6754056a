#pragma once

#include "core/LayoutSnapshot.h"

// The main window as the layout saving reads it.
class LayoutSource
{
public:
    virtual ~LayoutSource() = default;

    virtual LayoutSnapshot layoutSnapshot() const = 0;
};
