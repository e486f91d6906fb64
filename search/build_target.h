// For a source built once per kind of processor (search/CMakeLists.txt,
// add_processor_builds): BUILD_NAMESPACE names the build's own namespace,
// and BUILD_TARGET, where the build has one, the instructions its code may
// use. BUILD_TARGET_PUSH, after every include, lets the code that follows
// use them; BUILD_TARGET_POP, at the end of the file, ends that. Without
// BUILD_TARGET (the portable build, or a processor of another kind) both
// are empty.
//
// Headers read before the push keep their portable code, so that no copy of
// one of their inline functions made for another processor can stand in for
// the portable one at link time; each build has a namespace of its own for
// the same reason.
#ifndef OTHELLO_SEARCH_BUILD_TARGET_H_
#define OTHELLO_SEARCH_BUILD_TARGET_H_

#if defined(BUILD_TARGET) && (defined(__x86_64__) || defined(__i386__))
#define BUILD_TARGET_PRAGMA(text) _Pragma(#text)
// clang has no target pragma; it sets the same target on every function
// defined until the pop.
#if defined(__clang__)
#define BUILD_TARGET_PUSH_WITH(instructions) \
  BUILD_TARGET_PRAGMA(clang attribute push(__attribute__((target(instructions))), apply_to = function))
#define BUILD_TARGET_POP BUILD_TARGET_PRAGMA(clang attribute pop)
#else
#define BUILD_TARGET_PUSH_WITH(instructions) BUILD_TARGET_PRAGMA(GCC target(instructions))
#define BUILD_TARGET_POP
#endif
#define BUILD_TARGET_PUSH BUILD_TARGET_PUSH_WITH(BUILD_TARGET)
#else
#define BUILD_TARGET_PUSH
#define BUILD_TARGET_POP
#endif

#endif  // OTHELLO_SEARCH_BUILD_TARGET_H_
