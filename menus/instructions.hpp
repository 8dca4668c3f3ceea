// The instructions: a picture, the buttons that page through it and the page count.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct NextVars : KindVars {
    int page = 0;  // releases so far; its own counter, not the chapter list's page
};

Kind nextKind();
Kind backKind();
Kind helpKind();

}  // namespace quillo
