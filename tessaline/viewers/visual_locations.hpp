// The destinations of the motions that depend on how a viewer lays its lines out. Nothing here moves a point.
#pragma once

#include "tessaline/kernel/locations.hpp"
#include "tessaline/viewers/visual_point.hpp"

namespace tessaline::viewers::locations {

kernel::Position beginningOfVisualLine(const VisualPoint& p);
/// The last caret stop of the subline: where it wraps, that is one cluster before the next subline.
kernel::Position endOfVisualLine(const VisualPoint& p);

kernel::Position firstPrintableCharacterOfLine(const VisualPoint& p);
kernel::Position firstPrintableCharacterOfVisualLine(const VisualPoint& p);
/// The place after the last character that is not blank; the line's end when there is none.
kernel::Position lastPrintableCharacterOfLine(const VisualPoint& p);
kernel::Position lastPrintableCharacterOfVisualLine(const VisualPoint& p);
bool isFirstPrintableCharacterOfLine(const VisualPoint& p);
bool isLastPrintableCharacterOfLine(const VisualPoint& p);

// The contextual motions go to the edge of the line's text first, and from there to the edge of the line.
kernel::Position contextualBeginningOfLine(const VisualPoint& p);
kernel::Position contextualBeginningOfVisualLine(const VisualPoint& p);
kernel::Position contextualEndOfLine(const VisualPoint& p);
kernel::Position contextualEndOfVisualLine(const VisualPoint& p);

// Left is backward and right forward, unless the viewer reads from right to left.
kernel::Position leftCharacter(const VisualPoint& p, kernel::locations::CharacterUnit unit, Index characters = 1);
kernel::Position rightCharacter(const VisualPoint& p, kernel::locations::CharacterUnit unit, Index characters = 1);
kernel::Position leftWord(const VisualPoint& p, Index words = 1);
kernel::Position rightWord(const VisualPoint& p, Index words = 1);
kernel::Position leftWordEnd(const VisualPoint& p, Index words = 1);
kernel::Position rightWordEnd(const VisualPoint& p, Index words = 1);
bool readsLeftToRight(const VisualPoint& p);

VerticalDestinationProxy backwardVisualLine(const VisualPoint& p, Index lines = 1);
VerticalDestinationProxy forwardVisualLine(const VisualPoint& p, Index lines = 1);
VerticalDestinationProxy backwardPage(const VisualPoint& p, Index pages = 1);
VerticalDestinationProxy forwardPage(const VisualPoint& p, Index pages = 1);

} // namespace tessaline::viewers::locations
