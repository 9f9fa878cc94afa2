#pragma once

#include <QImage>

// The 40 x 40 skill picture: a four-pointed burst of light on deep blue.
QImage drawSkill();
