#!/usr/bin/env python3
"""The house's checks against small planted trees, one case a row: each form a
check must name fails it with the words that name it, and the forms beside
them that are fine pass; and the benchmark folder's one run
(cmake/ZpBenchOnce.cmake) against programs that print what benchmarks print.
Usage: house_checks_test.py SOURCE_ROOT CMAKE
"""
import os
import re
import subprocess
import sys
import tempfile

FLOORS = 'set(ZP_LAYER_FLOORS\n  "0:kit/base"\n  "1:src")\n'
KINDS = ('.table = "team_normal_notes",\n.table = "user_todo_notes",\n'
         '.item_table = "user_todo_items",\n')
STYLE = 'BasedOnStyle: Google\n'


with open(os.path.join(sys.argv[1], 'cmake', 'ZpHelpers.cmake'), encoding='utf-8') as f:
    # The tree's own floors, for the folders a planted floor list would leave out.
    REAL = f.read()
BUILT_FLOORS = 'set(ZP_LAYER_FLOORS\n  "0:kit/base"\n  "1:src"\n  "2:tests")\n'


def built(low_cmake, files=None, build=False):
    """A project of two layers (kit/base under src) the check reads after CMake
    configured it (and Ninja built it, with |build|): |low_cmake| declares the lower
    layer's targets, the higher one is `high`."""
    tree = {'cmake/ZpHelpers.cmake': BUILT_FLOORS,
            'CMakeLists.txt': 'cmake_minimum_required(VERSION 3.20)\nproject(p CXX)\n'
                              'add_subdirectory(src)\nadd_subdirectory(kit/base)\n',
            'src/CMakeLists.txt': 'add_library(high STATIC high.cc)\n'
                                  'target_include_directories(high PUBLIC ${PROJECT_SOURCE_DIR})\n',
            'src/high.cc': 'int High() { return 1; }\n', 'src/high.h': '#pragma once\n',
            'kit/base/CMakeLists.txt': low_cmake,
            'kit/base/low.cc': 'int Low() { return 0; }\n', 'kit/base/side.h': '#pragma once\n',
            'build/.cmake/api/v1/query/codemodel-v2': ''}
    tree.update(files or {})
    tree['.build'] = 'build' if build else 'configure'
    return tree


def one_thread(comment, extra=None):
    """A header giving Plain |comment|, with Run defined unchecked beside it."""
    files = {'src/plain.h': comment + '\n#pragma once\nclass Plain {\n public:\n  void Run();\n'
                            '  void Stop();\n};\n',
             'src/plain.cc': 'void Plain::Run() {}\nvoid Plain::Stop() {}\n'}
    files.update(extra or {})
    return files


# (name, check, arguments after the root, files, passes, words of the output)
CASES = [
    # The thread rule.
    ('thread: "any" in a later sentence', 'check_thread_rule.py', ['src'],
     one_thread('// Thread: UI thread. Tasks of any other thread are posted to it.'), False,
     r'src/plain.h:1: Plain is given one thread'),
    ('thread: "all" of the members', 'check_thread_rule.py', ['src'],
     one_thread('// Thread: all members on the UI thread.'), False, r'Plain is given one thread'),
    ('thread: the main thread', 'check_thread_rule.py', ['src'],
     one_thread("// Thread: the process's main thread."), False, r'Plain is given one thread'),
    ('thread: the Service thread', 'check_thread_rule.py', ['src'],
     one_thread('// Thread: the Service thread (inside the call task).'), False,
     r'Plain is given one thread'),
    ('thread: an exception in brackets', 'check_thread_rule.py', ['src'],
     one_thread('// Thread: the UI thread, except Stop (any thread; it only posts).'), False,
     r'Plain is given one thread'),
    ('thread: members defined in another .cc', 'check_thread_rule.py', ['src'],
     {'src/plain.h': '// Thread: UI thread.\n#pragma once\nclass Plain {\n public:\n'
                     '  void Run();\n};\n',
      'src/plain.cc': '',
      'src/plain_run.cc': 'void Plain::Run() {}\n'}, False,
     r'Plain is given one thread, and none of its members in plain_run.cc checks it'),
    ('thread: a nested class', 'check_thread_rule.py', ['src'],
     {'src/outer.h': '// Thread: any.\n#pragma once\nclass Outer {\n public:\n'
                     '  // UI thread only.\n  class Inner {\n   public:\n    void Run();\n  };\n};\n',
      'src/outer.cc': 'void Outer::Inner::Run() {}\n'}, False,
     r'src/outer.h:6: Inner is given one thread'),
    ('thread: checked in another .cc, any thread, several, exempt', 'check_thread_rule.py',
     ['src'],
     {'src/plain.h': '// Thread: UI thread.\n#pragma once\nclass Plain {\n public:\n'
                     '  void Run();\n};\n',
      'src/plain.cc': '',
      'src/plain_run.cc': 'void Plain::Run() {\n  ZP_DCHECK_ON_THREAD(0);\n}\n',
      'src/free.h': '// Thread: any.\n#pragma once\nclass Free {\n public:\n  void Run();\n};\n',
      'src/free.cc': 'void Free::Run() {}\n',
      'src/two.h': '// Thread: call methods on any thread; tasks on the Service thread.\n'
                   '#pragma once\nclass Two {\n public:\n  void Run();\n};\n',
      'src/two.cc': 'void Two::Run() {}\n',
      'src/said.h': '// Thread: the main thread.\n// No thread check: before the thread is '
                    'registered.\n#pragma once\nclass Said {\n public:\n  void Run();\n};\n',
      'src/said.cc': 'void Said::Run() {}\n'}, True, r'^$'),
    ('thread: a class of the header alone', 'check_thread_rule.py', ['src'],
     {'src/plain.h': '// Thread: UI thread.\n#pragma once\nclass Plain {\n public:\n'
                     '  int Count() const { return count_; }\n\n private:\n  int count_ = 0;\n};\n'},
     False, r'^src/plain.h:1: Plain is given one thread, and none of its members in plain.h'),
    ('thread: an inline member out of the class', 'check_thread_rule.py', ['src'],
     {'src/plain.h': '// Thread: UI thread.\n#pragma once\nclass Plain {\n public:\n'
                     '  void Run();\n\n private:\n  int runs_ = 0;\n};\n'
                     'inline void Plain::Run() { ++runs_; }\n'}, False,
     r'^src/plain.h:1: Plain is given one thread'),
    ('thread: a block comment', 'check_thread_rule.py', ['src'],
     one_thread('/* Thread: UI thread. */'), False, r'^src/plain.h:1: Plain is given one thread'),
    ('thread: a blank line before the class', 'check_thread_rule.py', ['src'],
     {'src/cache.h': '// Thread: any.\n#pragma once\n\n// A cache of the process; UI thread only.\n'
                     '\nclass Cache {\n public:\n  void Put();\n};\n',
      'src/cache.cc': 'void Cache::Put() {}\n'}, False, r'^src/cache.h:6: Cache is given one thread'),
    ('thread: the GTK main loop only', 'check_thread_rule.py', ['src'],
     one_thread('// Thread: the GTK main loop only.'), False, r'Plain is given one thread'),
    ('thread: header classes of no state (types and statics alone), a checked inline member',
     'check_thread_rule.py', ['src'],
     {'src/kind.h': '// Thread: UI thread.\n#pragma once\nstruct Kind {\n'
                    '  static int Table() { return 1; }\n};\ntemplate <class T>\nstruct Traits {\n'
                    '  using Item = T;\n  static const char* const kName;\n'
                    '  static bool Due(int at, int now) { return at <= now; }\n};\n'
                    'class Held {\n public:\n'
                    '  int Get() const {\n    ZP_DCHECK_ON_THREAD(0);\n    return n_;\n  }\n\n'
                    ' private:\n  int n_ = 0;\n};\n'}, True, r'^$'),
    ('thread: a class a list of unchecked classes names', 'check_thread_rule.py', ['src'],
     {'src/kind.h': '// Thread: UI thread.\n#pragma once\nclass Old {\n public:\n'
                    '  int Get() const { return n_; }\n private:\n  int n_ = 0;\n};\n',
      'cmake/check_thread_rule_left.txt': '# Left.\nsrc/kind.h: Old\n'}, False,
     r'^src/kind.h:1: Old is given one thread'),
    ('thread: a constructor beside the class checks it', 'check_thread_rule.py', ['src'],
     {'src/plain.h': '// Thread: UI thread.\n#pragma once\nclass Plain {\n public:\n'
                     '  Plain();\n  ~Plain();\n  void Run();\n\n private:\n  int n_;\n};\n',
      'src/plain.cc': 'void Plain::Run() {}\n',
      'src/plain_life.cc': 'Plain::Plain()\n    : n_{0} {\n  ZP_DCHECK_ON_THREAD(0);\n}\n'
                           'Plain::~Plain() {}\n'}, True, r'^$'),
    ('thread: a constructor and destructor alone, unchecked', 'check_thread_rule.py', ['src'],
     {'src/plain.h': '// Thread: UI thread.\n#pragma once\nclass Plain {\n public:\n'
                     '  Plain();\n  ~Plain();\n\n private:\n  int n_;\n};\n',
      'src/plain.cc': 'Plain::Plain() : n_(0) {}\nPlain::~Plain() {}\n'}, False,
     r'^src/plain.h:1: Plain is given one thread, and none of its members in plain.cc checks it'),
    ('thread: a constructor whose initializer compares and shifts', 'check_thread_rule.py',
     ['src'],
     {'src/plain.h': '// Thread: UI thread.\n#pragma once\nclass Plain {\n public:\n'
                     '  explicit Plain(int k);\n  void Run();\n\n private:\n  int k_;\n'
                     '  bool big_;\n  int s_;\n};\n',
      'src/plain.cc': 'Plain::Plain(int k) : k_(k), big_(k < 10), s_(k << 1) {\n'
                      '  ZP_DCHECK_ON_THREAD(0);\n}\nvoid Plain::Run() {}\n'}, True, r'^$'),
    # The format check.
    ('format: a file outside the listed folders', 'check_format.py', [],
     {'.clang-format': STYLE, 'src/kept.cc': 'int f() { return 1; }\n',
      'tools/planted.cc': 'int  f( ){return 1;}\n'}, False,
     r'^tools/planted.cc: differs from .clang-format[^\n]*\n1 of 2 files differ'),
    ('format: a style the tool cannot read', 'check_format.py', ['src'],
     {'.clang-format': STYLE + 'NoSuchOption: 3\n', 'src/kept.cc': 'int f() { return 1; }\n'},
     False, r'^the style file .clang-format cannot be read, so no file was checked: .*NoSuchOption'),
    ('format: no style file', 'check_format.py', ['src'],
     {'src/kept.cc': 'int f() { return 1; }\n'}, False,
     r'^the style file .clang-format cannot be read'),
    ('format: a formatted tree', 'check_format.py', [],
     {'.clang-format': STYLE, 'src/kept.cc': 'int f() { return 1; }\n',
      'build/made.cc': 'int  f( ){return 1;}\n'}, True, r'^$'),
    # The include check.
    ('includes: through a macro', 'check_layer_includes.py', [],
     {'cmake/ZpHelpers.cmake': FLOORS, 'src/high.h': '#pragma once\n',
      'kit/base/low.h': '#pragma once\n#define ZP_HIGH "src/high.h"\n#include ZP_HIGH\n'}, False,
     r'^kit/base/low.h:3: includes ZP_HIGH \("src/high.h"\) \(floor 1\) from floor 0'),
    ('includes: through a macro the file does not define', 'check_layer_includes.py', [],
     {'cmake/ZpHelpers.cmake': FLOORS,
      'kit/base/low.h': '#pragma once\n#include ZP_SOMEWHERE\n'}, False,
     r'^kit/base/low.h:2: includes through the macro ZP_SOMEWHERE'),
    ('includes: inside an included .inc', 'check_layer_includes.py', [],
     {'cmake/ZpHelpers.cmake': FLOORS, 'src/high.h': '#pragma once\n',
      'kit/base/low.h': '#pragma once\n#include "kit/base/low.inc"\n',
      'kit/base/low.inc': '#include "src/high.h"\n'}, False,
     r'^kit/base/low.inc:1: includes "src/high.h" \(floor 1\) from floor 0'),
    ('includes: a macro for a header of the floor below', 'check_layer_includes.py', [],
     {'cmake/ZpHelpers.cmake': FLOORS, 'kit/base/low.h': '#pragma once\n',
      'src/high.h': '#pragma once\n#define ZP_LOW "kit/base/low.h"\n#include ZP_LOW\n'}, True,
     r'^$'),
    # What the build made: the links CMake resolved, the headers the compiler read.
    ('links: through an interface target', 'check_layer_build.py', ['links', '{build}'],
     built('add_library(bridge INTERFACE)\ntarget_link_libraries(bridge INTERFACE high)\n'
           'add_library(low SHARED low.cc)\ntarget_link_libraries(low PRIVATE bridge)\n'), False,
     r'^kit/base/CMakeLists.txt:2: low \(kit/base, floor 0\) links high \(src, floor 1\), '
     r'a layer above it\n'),
    ('links: a library by its file, $<TARGET_FILE:>', 'check_layer_build.py', ['links', '{build}'],
     built('add_library(low SHARED low.cc)\n'
           'target_link_libraries(low PRIVATE $<TARGET_FILE:high>)\n'), False,
     r'^kit/base/CMakeLists.txt:2: low \(kit/base, floor 0\) links high \(src, floor 1\)'),
    ('links: a shared library by its file, written -L... -lNAME', 'check_layer_build.py',
     ['links', '{build}'],
     built('add_library(low SHARED low.cc)\n'
           'target_link_libraries(low PRIVATE $<TARGET_FILE:high>)\n',
           {'src/CMakeLists.txt': 'add_library(high SHARED high.cc)\n'}), False,
     r'^kit/base/CMakeLists.txt:2: low \(kit/base, floor 0\) links high \(src, floor 1\)'),
    ('links: an interface link, named where it is written', 'check_layer_build.py',
     ['links', '{build}'],
     built('include(${PROJECT_SOURCE_DIR}/cmake/layer.cmake)\nadd_library(low SHARED low.cc)\n'
           'target_link_libraries(low INTERFACE high)\nlayer(user low)\nlayer(over user)\n',
           {'cmake/layer.cmake': 'function(layer name)\n  add_library(${name} SHARED low.cc)\n'
                                 '  target_link_libraries(${name} PUBLIC ${ARGN})\nendfunction()\n'}),
     False, r'^kit/base/CMakeLists.txt:3: low \(kit/base, floor 0\) passes on high \(src, '
            r'floor 1\), a layer above it, to what links it: over, user\n[0-9]+ targets read\n'
            r'1 links'),
    ('links: a generator expression', 'check_layer_build.py', ['links', '{build}'],
     built('add_library(low SHARED low.cc)\n'
           'target_link_libraries(low PRIVATE $<$<BOOL:ON>:high>)\n'), False,
     r'^kit/base/CMakeLists.txt:2: low \(kit/base, floor 0\) links high \(src, floor 1\)'),
    ('links: $<LINK_ONLY:>', 'check_layer_build.py', ['links', '{build}'],
     built('add_library(low SHARED low.cc)\ntarget_link_libraries(low PUBLIC $<LINK_ONLY:high>)\n'),
     False, r'^kit/base/CMakeLists.txt:2: low \(kit/base, floor 0\) links high \(src, floor 1\)'),
    ('links: a helper target between', 'check_layer_build.py', ['links', '{build}'],
     built('add_library(low_helper STATIC low.cc)\ntarget_link_libraries(low_helper PUBLIC high)\n'
           'add_library(low SHARED low.cc)\ntarget_link_libraries(low PRIVATE low_helper)\n'),
     False, r'kit/base/CMakeLists.txt:2: low_helper \(kit/base, floor 0\) links high '
            r'\(src, floor 1\)'),
    ('links: a higher layer\'s file among the sources', 'check_layer_build.py',
     ['links', '{build}'],
     built('add_library(low SHARED low.cc)\n'
           'target_sources(low PRIVATE ${PROJECT_SOURCE_DIR}/src/high.cc)\n'), False,
     r'^low \(kit/base, floor 0\) compiles src/high.cc \(floor 1\)'),
    ('links: down the order, and a folder of no floor', 'check_layer_build.py',
     ['links', '{build}'],
     built('add_library(low STATIC low.cc)\n',
           {'src/CMakeLists.txt': 'add_library(high STATIC high.cc)\n'
                                  'target_link_libraries(high PUBLIC $<LINK_ONLY:low>)\n',
            'CMakeLists.txt': 'cmake_minimum_required(VERSION 3.20)\nproject(p CXX)\n'
                              'add_subdirectory(kit/base)\nadd_subdirectory(src)\n'
                              'add_subdirectory(tools)\n',
            'tools/CMakeLists.txt': 'add_executable(tool tool.cc)\n',
            'tools/tool.cc': 'int main() { return 0; }\n'}), False,
     r'^tool \(tools\) stands on no floor of ZP_LAYER_FLOORS\n[0-9]+ targets read\n1 links'),
    ('includes: a macro the build defines over an #ifndef fallback', 'check_layer_build.py',
     ['includes', '{build}'],
     built('add_library(low STATIC low.cc)\ntarget_include_directories(low PRIVATE '
           '${PROJECT_SOURCE_DIR})\ntarget_compile_definitions(low PRIVATE '
           'ZP_PICK="src/high.h")\n',
           {'kit/base/low.cc': '#ifndef ZP_PICK\n#define ZP_PICK "kit/base/side.h"\n#endif\n'
                               '#include ZP_PICK\nint Low() { return 0; }\n'}, build=True), False,
     r'^kit/base/low.cc: reads src/high.h \(floor 1\) from floor 0\n'),
    ('includes: the test support, through a header', 'check_layer_build.py',
     ['includes', '{build}'],
     built('add_library(low STATIC low.cc)\n'
           'target_include_directories(low PRIVATE ${PROJECT_SOURCE_DIR})\n',
           {'kit/base/low.cc': '#include "kit/base/side.h"\nint Low() { return 0; }\n',
            'kit/base/side.h': '#pragma once\n#include "tests/support/fixture.h"\n',
            'tests/support/fixture.h': '#pragma once\n'}, build=True), False,
     r'^kit/base/low.cc: reads tests/support/fixture.h \(floor 2\) from floor 0\n'),
    ('includes: a file of a batch', 'check_layer_build.py', ['includes', '{build}'],
     built('file(WRITE ${CMAKE_BINARY_DIR}/low_batches/batch_0.cc\n'
           '  "#include \\"kit/base/low.cc\\"\\n#include \\"kit/base/reads.cc\\"\\n")\n'
           'add_library(low STATIC ${CMAKE_BINARY_DIR}/low_batches/batch_0.cc)\n'
           'target_include_directories(low PRIVATE ${PROJECT_SOURCE_DIR})\n',
           {'kit/base/reads.cc': '#include "kit/base/side.h"\nint Reads() { return 2; }\n',
            'kit/base/side.h': '#pragma once\n#include "src/high.h"\n'}, build=True), False,
     r'^kit/base/reads.cc: reads src/high.h \(floor 1\) from floor 0\n'),
    ('includes: down the order, as built', 'check_layer_build.py', ['includes', '{build}'],
     built('add_library(low STATIC low.cc)\n',
           {'src/high.cc': '#include "kit/base/side.h"\nint High() { return 1; }\n'},
           build=True), True, r'^2 objects read\n$'),
    ('includes: the tree\'s floors, the test support', 'check_layer_includes.py', [],
     {'cmake/ZpHelpers.cmake': REAL, 'tests/support/fixture.h': '#pragma once\n',
      'src/module/db/reads.h': '#pragma once\n#include "tests/support/fixture.h"\n'}, False,
     r'^src/module/db/reads.h:2: includes "tests/support/fixture.h" \(floor 18\) from floor 8'),
    ('includes: the tree\'s floors, the extension and setup over a window',
     'check_layer_includes.py', [],
     {'cmake/ZpHelpers.cmake': REAL, 'src/gui/note/note_form.h': '#pragma once\n',
      'extensions/simple/segmenter.h': '#pragma once\n#include "src/gui/note/note_form.h"\n',
      'setup/common/form.h': '#pragma once\n#include "src/gui/note/note_form.h"\n',
      'src/app/openers/note.h': '#pragma once\n#include "src/gui/note/note_form.h"\n',
      'tests/src/gui/note/fixture.h': '#pragma once\n#include "src/gui/note/note_form.h"\n'},
     False,
     r'^extensions/simple/segmenter.h:2: includes "src/gui/note/note_form.h" of the window '
     r'src/gui/note; a window is read by its own folder, src/app and the tests\n'
     r'setup/common/form.h:2: includes "src/gui/note/note_form.h" of the window '
     r'src/gui/note; a window is read by its own folder, src/app and the tests\n'
     r'2 includes reach into another window\n$'),
    ('includes: the tree\'s floors, the extension over the data layer',
     'check_layer_includes.py', [],
     {'cmake/ZpHelpers.cmake': REAL, 'src/module/data/note_data.h': '#pragma once\n',
      'extensions/simple/segmenter.h': '#pragma once\n#include "src/module/data/note_data.h"\n'},
     False,
     r'^extensions/simple/segmenter.h:2: includes "src/module/data/note_data.h" \(floor 11\) '
     r'from floor 5\n'),
    # SQL above the database layer.
    ('sql: a table added at run time', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/module/data/team.cc': 'auto q = std::string("SELECT COUNT(*) FROM ") + table +\n'
                                 '    " WHERE delete_at=0";\n'}, False,
     r'^src/module/data/team.cc:1: SQL above src/module/db adds its table at run time'),
    ('sql: a note table named', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/gui/list.cc': 'db.RunWrite("UPDATE user_todo_items SET sort=? WHERE id=?");\n'}, False,
     r'^src/gui/list.cc:1: SQL above src/module/db names the table user_todo_items'),
    ('sql: literals joined by +', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/gui/list.cc': 'auto q = std::string("SELECT * FROM ") +\n    "user_todo_notes WHERE id=?";\n'},
     False, r'^src/gui/list.cc:1: SQL above src/module/db names the table user_todo_notes'),
    ('sql: a raw string over lines', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/gui/list.cc': 'db.Read(R"sql(\n  SELECT *\n  FROM user_todo_items\n)sql");\n'}, False,
     r'^src/gui/list.cc:1: SQL above src/module/db names the table user_todo_items'),
    ('sql: lower case', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/gui/list.cc': 'db.Read("select * from user_todo_notes where id=?");\n'}, False,
     r'^src/gui/list.cc:1: SQL above src/module/db names the table user_todo_notes'),
    ('sql: mixed case', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/gui/list.cc': 'db.Read("Select id, title From user_todo_notes Where delete_at=0");\n'},
     False, r'^src/gui/list.cc:1: SQL above src/module/db names the table user_todo_notes'),
    ('sql: a table of the schema, not of a note', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/module/db/data_db_schema.cc': '"CREATE TABLE IF NOT EXISTS login_histories (id TEXT)",\n'
                                         '"create virtual table if not exists note_search '
                                         'USING fts5(text)",\n',
      'src/gui/login.cc': 'db.Read("DELETE FROM login_histories WHERE user_id=?");\n'
                          'db.Read("SELECT rowid FROM note_search WHERE note_search MATCH ?");\n'},
     False, r'^src/gui/login.cc:1: SQL above src/module/db names the table login_histories[^\n]*\n'
            r'src/gui/login.cc:2: [^\n]*names the table note_search'),
    ('sql: a word of the interface', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/gui/menu.cc': 'Item("update");\nItem("Select all");\nLog("delete from the list");\n'},
     True, r'^$'),
    ('sql: a sentence of a window that reads as SELECT ... FROM', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/gui/picture.cc': 'auto title = std::string("Select a picture from ") + t;\n'}, True,
     r'^$'),
    ('sql: sentences of a window that SQLite would not read', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/gui/picture.cc': 'auto title = std::string("select a picture from ") + t;\n'
                            'auto other = std::string("select the first picture from ") + t;\n'
                            'auto third = std::string("Select what you\'d like from ") + t;\n'},
     True, r'^$'),
    ('sql: columns SQLite reads, aliased with AS or not', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/module/db/data_db_schema.cc': '"CREATE TABLE IF NOT EXISTS user_keys (kept TEXT)",\n',
      'src/gui/list.cc': 'auto q = std::string("select count(*) n, kept k from ") + table;\n'
                         'auto r = std::string("SELECT a.kept AS k FROM ") + table;\n'}, False,
     r'^src/gui/list.cc:1: SQL above src/module/db adds its table at run time[^\n]*\n'
     r'src/gui/list.cc:2: SQL above src/module/db adds its table at run time'),
    ('sql: a table of no note in the file of its subject', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/module/db/data_db_schema.cc': '"CREATE TABLE IF NOT EXISTS user_keys (user_id TEXT)",\n',
      'src/module/data/user_data/account_data.cc':
          'db.ReadRow("SELECT * FROM user_keys WHERE user_id=?");\n'}, False,
     r'^src/module/data/user_data/account_data.cc:1: SQL above src/module/db names the table '
     r'user_keys'),
    ('sql: in the database layer, or of a table the schema does not make', 'check_note_sql.py', [],
     {'src/module/db/table_kinds.h': KINDS,
      'src/module/db/reads.cc': 'auto q = std::string("SELECT COUNT(*) FROM ") + table;\n'
                                'db.Read("SELECT * FROM user_todo_notes");\n',
      'src/module/data/keys.cc': 'db.Read("SELECT * FROM user_keys WHERE user_id=?");\n'
                                 'Key(u"DELETE");\n'}, True, r'^$'),
]


def run(checks, name, check, args, files, passes, words):
    with tempfile.TemporaryDirectory() as root:
        files = dict(files)
        step = files.pop('.build', None)
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.write(text)
        build = os.path.join(root, 'build')
        if step:
            made = subprocess.run([CMAKE, '-S', root, '-B', build, '-G', 'Ninja'],
                                  capture_output=True, text=True)
            if made.returncode == 0 and step == 'build':
                made = subprocess.run([CMAKE, '--build', build], capture_output=True, text=True)
            if made.returncode != 0:
                print(f'{name}: the planted project did not {step}:\n{made.stdout}{made.stderr}')
                return False
        args = [a.replace('{build}', build) for a in args]
        done = subprocess.run([sys.executable, os.path.join(checks, check), root] + args,
                              capture_output=True, text=True)
        said = done.stdout + done.stderr
        problems = []
        if (done.returncode == 0) != passes:
            problems.append('passed' if done.returncode == 0 else f'failed ({done.returncode})')
        if not re.search(words, said, re.S):
            problems.append(f'did not say {words!r}')
        if problems:
            print(f'{name}: {check} {", ".join(problems)}; it said:\n{said}')
            return False
        return True


TABLE_HEAD = ('-' * 60 + '\nBenchmark   Time   CPU   Iterations\n' + '-' * 60 + '\n')

# (name, what the program prints, its exit code, the figure it names, passes,
# words of the output)
BENCH_CASES = [
    ('bench: a template benchmark, a space in its name',
     TABLE_HEAD + 'BM_AddAtTop<ui::ListBox, ui::ListContainerElement>   1.21 ms   1.20 ms   580\n',
     0, None, True, r''),
    ('bench: a case of words in its name',
     TABLE_HEAD + 'BM_ShowLargePicture/png 10000x10000/picture_thread:0   912 ms   905 ms   1 '
     'ui_block_ms=3\n', 0, None, True, r''),
    ('bench: a program of its own figures', 'picture    3120 runs in 10 s (1000 ms a seed)\n', 0,
     '[a-z_]+ +[0-9]+ runs in [0-9]+ s', True, r''),
    ('bench: its own figures without their form', 'picture    3120 runs in 10 s\n', 0, None,
     False, r'printed no figure'),
    ('bench: a table without a figure', TABLE_HEAD, 0, None, False, r'printed no figure'),
    ('bench: a figure, then an abort', TABLE_HEAD + 'BM_A   1.0 ms   1.0 ms   10\n', 134, None,
     False, r'ended with: 134'),
]


def run_bench(cmake, script, name, printed, code, figure, passes, words):
    with tempfile.TemporaryDirectory() as root:
        program = os.path.join(root, 'program')
        with open(os.path.join(root, 'printed'), 'w', encoding='utf-8') as f:
            f.write(printed)
        with open(program, 'w', encoding='utf-8') as f:
            f.write(f'#!/bin/sh\ncat "{root}/printed"\nexit {code}\n')
        os.chmod(program, 0o755)
        args = [cmake, '-DZP_BENCH_PROGRAM=' + program]
        if figure:
            args.append('-DZP_BENCH_FIGURE=' + figure)
        done = subprocess.run(args + ['-P', script], capture_output=True, text=True)
        said = done.stdout + done.stderr
        if (done.returncode == 0) != passes or not re.search(words, said, re.S):
            print(f'{name}: ZpBenchOnce.cmake ended with {done.returncode}; it said:\n{said}')
            return False
        return True


CMAKE = sys.argv[2] if len(sys.argv) > 2 else 'cmake'


def main():
    checks = os.path.join(os.path.abspath(sys.argv[1]), 'cmake')
    failed = [c[0] for c in CASES if not run(checks, *c)]
    if len(sys.argv) > 2:
        script = os.path.join(checks, 'ZpBenchOnce.cmake')
        failed += [c[0] for c in BENCH_CASES if not run_bench(sys.argv[2], script, *c)]
    for name in failed:
        print(f'FAILED: {name}')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
