#pragma once

// The device context lent for one event. The game only passes it through; the platform defines it.
class CDC;
using Canvas = CDC;
