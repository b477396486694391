#!/usr/bin/env bash
# Checks that includes run one way: a folder includes only itself and those before it. The few source files of the
# shell that call upwards are listed in docs/architecture.md; a header never may.
set -euo pipefail
cd "$(dirname "$0")/../src"

layers="platform/base platform/reflect platform/scene platform/device platform/web platform/assets platform/render
        platform/motion platform/physics platform/canvas platform/runtime core content script net ui gameplay
        startup"
excepted=$(sed -n '/^## Calls upwards/,/^## [^C]/s/^- `src\/\([^`]*\.cpp\)`.*/\1/p' ../docs/architecture.md)

grep -rnE --include='*.h' --include='*.cpp' '^#include "' . | awk -F'[:"]' -v layers="$layers" -v excepted="$excepted" '
    function rank(path,    i, found) {
        for (i = 1; i <= count; i++) if (index(path, layer[i] "/") == 1) found = i
        return found
    }
    BEGIN {
        count = split(layers, layer, /[ \n]+/)
        split(excepted, files, /\n/)
        for (i in files) if (files[i] !~ /^platform\//) allowed[files[i]]
    }
    {
        file = substr($1, 3)
        if (rank($4) > rank(file) && !(file in allowed)) {
            print "src/" file ":" $2 ": includes upwards: " $4
            failed = 1
        }
    }
    END { exit failed }'
