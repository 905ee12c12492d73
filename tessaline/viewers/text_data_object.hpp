// The formats in which text travels through the clipboard and through drag and drop.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/types.hpp"

#include <utility>

struct IDataObject;

namespace tessaline::viewers::utils {

/// Makes a data object that offers the text in Unicode and in the ANSI code page of `locale`, with one reference that
/// the caller releases.
HRESULT createTextDataObject(StringView text, bool rectangle, LCID locale, IDataObject*& out);
/// The text of a data object, good only with S_OK; `rectangle` is told whether it is marked as rectangular.
std::pair<HRESULT, String> getTextFromDataObject(IDataObject* data, bool* rectangle = nullptr);

/// These two ask for no data.
bool offersText(IDataObject& data);
bool offersRectangle(IDataObject& data);
bool clipboardHasText();

} // namespace tessaline::viewers::utils
