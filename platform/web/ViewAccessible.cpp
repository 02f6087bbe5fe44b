#include "platform/View.h"

// The page has no accessible mirror of the view yet: the view keeps its accessible screen, and
// nothing on the page announces its changes.
void AnnounceAccessibleRemovals(CView&, const AccessibleChanges&) {}

void AnnounceAccessibleChanges(CView&, const AccessibleChanges&) {}
