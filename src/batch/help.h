#pragma once
// What the batch tool says about its command line and its CSV columns.

// The usage lines, for a usage error.
const char *BatchUsage();

// The design-case part of --help: the columns in and out, the dialects, the exit status.
const char *BatchHelp();
