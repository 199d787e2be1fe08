#include "kit/quartz/RecordingGraphicsContext.h"

namespace kit {

void RecordingGraphicsContext::renderFilledRect(Rect rect) {
  recorded.push_back(Operation{.kind = Kind::FillRect, .rect = rect, .color = fillColor()});
}

void RecordingGraphicsContext::renderFilledPath(const Path& path) {
  recorded.push_back(Operation{.kind = Kind::FillPath, .color = fillColor(), .path = path});
}

void RecordingGraphicsContext::renderStrokedPath(const Path& path) {
  recorded.push_back(Operation{.kind = Kind::StrokePath, .color = strokeColor(), .path = path});
}

void RecordingGraphicsContext::renderImage(const Image& image, Rect rect) {
  recorded.push_back(Operation{.kind = Kind::DrawImage, .rect = rect, .image = &image});
}

void RecordingGraphicsContext::renderText(const std::string& text, Point origin, double fontSize) {
  recorded.push_back(
      Operation{.kind = Kind::DrawText, .color = fillColor(), .text = text, .origin = origin, .fontSize = fontSize});
}

}  // namespace kit
