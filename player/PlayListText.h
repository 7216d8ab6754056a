#pragma once

// The stored custom play list's parser is shared with the play-list window.
#include "core/PlayListText.h"
