// Everything dialog code needs from the class library.
#pragma once

#include "framework/afx_string.h"
#include "framework/dialog.h"
#include "framework/menu.h"
#include "framework/paint_dc.h"
#include "framework/win_app.h"
#include "framework/wnd.h"
