#pragma once
// Whether a file can be opened for reading; any failure answers 0.

int existe_archivo(const char *nombre);
