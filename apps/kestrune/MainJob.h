#pragma once
// The main job scripts/run starts: for now the start-up check (settings and tables load, or the
// game refuses to start with the reason).

int RunMainJob();
