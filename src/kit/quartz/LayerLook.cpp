#include "kit/quartz/LayerLook.h"

#include <algorithm>

namespace kit {
namespace {

bool isEmpty(const Rect& rect) { return rectGetWidth(rect) == 0 || rectGetHeight(rect) == 0; }

// The radius a rounded frame is drawn with: no corner takes more than half a side.
double drawnRadius(const LayerLook& look) {
  return std::min({look.cornerRadius, rectGetWidth(look.frame) / 2, rectGetHeight(look.frame) / 2});
}

// From the lower of two edge coordinates to the higher, reaching `inward` past the one the shape
// keeps inside: the lower edge of a shape ending there, the higher of one starting there.
struct EdgeSpan {
  double from;
  double to;
};

EdgeSpan movedStart(double before, double after, double inward) {
  return {std::min(before, after), std::max(before, after) + inward};
}

EdgeSpan movedEnd(double before, double after, double inward) {
  return {std::min(before, after) - inward, std::max(before, after)};
}

}  // namespace

void appendChangedAreas(const LayerLook& before, const LayerLook& after, std::vector<Rect>& changed) {
  const bool sameLookElsewhere = before.plain && after.plain && !isEmpty(before.area) && !isEmpty(after.area) &&
                                 before.opacity == after.opacity && before.backgroundColor == after.backgroundColor &&
                                 drawnRadius(before) == drawnRadius(after);
  if (!sameLookElsewhere) {
    const Rect both = rectUnion(before.area, after.area);
    if (!isEmpty(both)) changed.push_back(both);
    return;
  }
  const Rect& a = before.frame;
  const Rect& b = after.frame;
  const double radius = drawnRadius(after);
  const double minX = std::min(rectGetMinX(a), rectGetMinX(b));
  const double maxX = std::max(rectGetMaxX(a), rectGetMaxX(b));
  const double minY = std::min(rectGetMinY(a), rectGetMinY(b));
  const double maxY = std::max(rectGetMaxY(a), rectGetMaxY(b));
  // A rounded corner belongs to both edges it joins: a moved edge takes the corners along it.
  const auto columns = [&](EdgeSpan span) { changed.push_back(makeRect(span.from, minY, span.to - span.from, maxY - minY)); };
  const auto rows = [&](EdgeSpan span) { changed.push_back(makeRect(minX, span.from, maxX - minX, span.to - span.from)); };
  if (rectGetMinX(a) != rectGetMinX(b)) columns(movedStart(rectGetMinX(a), rectGetMinX(b), radius));
  if (rectGetMaxX(a) != rectGetMaxX(b)) columns(movedEnd(rectGetMaxX(a), rectGetMaxX(b), radius));
  if (rectGetMinY(a) != rectGetMinY(b)) rows(movedStart(rectGetMinY(a), rectGetMinY(b), radius));
  if (rectGetMaxY(a) != rectGetMaxY(b)) rows(movedEnd(rectGetMaxY(a), rectGetMaxY(b), radius));
}

}  // namespace kit
