// An icon on the page: the resource id names its folder of PNG images on the
// site (icons/ID/SIZE.png), the size is the one the program asked for.
#pragma once

#include "framework/wintypes.h"

struct HICON__ {
    UINT id;
    int size;
};
