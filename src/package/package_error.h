#pragma once

// Why an installer file holds no usable package. The stub shows one error box for all of them;
// the command-line tool prints the reason.
enum class PackageError {
  None = 0,
  Unreadable,
  NotExecutable,
  NoBlock,
  BlockTruncated,
  BlockTooSmall,
  SizeImplausible,
  OutOfMemory,
  InflateFailed,
  HeaderTruncated,
  TextOutOfBounds,
  TextNotTerminated,
  ListOutOfBounds,
};

const char* PackageErrorText(PackageError error);
