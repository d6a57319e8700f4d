// The Qt backend's icon handle.
#pragma once

#include <QIcon>
#include <QSize>

struct HICON__ {
    QIcon icon;
    QSize size;
};
