#pragma once

#include "platform/CString.h"

class CDataExchange;

// What the data exchange asks of the backend about the controls of its dialog. The exchange goes
// on past a control that is missing: reading it finds nothing (FALSE), writing does nothing.

bool ReadEditText(const CDataExchange* pDX, int nIDC, CString& text);
void WriteEditText(const CDataExchange* pDX, int nIDC, const CString& text);
// A failed step's message: a modal warning box with one OK button over the dialog.
void ShowExchangeMessage(const CDataExchange* pDX, const CString& text);
