#!/bin/sh
# Runs a command on the X display under openbox: see under-wm.sh.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
exec sh "$(dirname "$0")/under-wm.sh" openbox "$@"
