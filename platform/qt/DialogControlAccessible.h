#pragma once

// What assistive technology reads of a template dialog's controls: a group box is the parent of
// the edit boxes, texts and radio buttons within its frame (so a screen reader names the group as
// the focus enters it), and an edit box reports its text as one attribute run.
void InstallDialogControlAccessibility();
