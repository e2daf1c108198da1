#pragma once

#include <QRectF>
#include <QSize>

class QPainter;

namespace trelvan {

// The plan's design size; it is drawn stretched to any rectangle.
constexpr QSize kArenaPlanSize(350, 650);

// Draws the plan of the dressage arena shown under the movement pictures into
// `target`: black outline, marker letters and dots on white, long sides
// upright. Drawn as lines and letters at the target's size, so it stays sharp
// at every screen height.
void paintArenaPlan(QPainter& painter, const QRectF& target);

} // namespace trelvan
