// The instructions: a picture and the button that pages through it.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct NextVars : KindVars {
    int page = 0;  // releases so far; its own counter, not the chapter list's page
};

Kind nextKind();
Kind helpKind();

}  // namespace quillo
