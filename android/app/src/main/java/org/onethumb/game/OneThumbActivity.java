package org.onethumb.game;

import org.libsdl.app.SDLActivity;

// SDL's activity runs the game's main() from libmain.so on its own thread; the app's lifecycle
// reaches the game as SDL's background and foreground events.
public class OneThumbActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_ttf", "main"};
    }
}
