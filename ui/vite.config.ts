import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// The window's engine is Qt 6.4 WebEngine (Chromium 102): build for it.
export default defineConfig({
  plugins: [react()],
  base: './',
  build: { target: 'chrome102', outDir: 'dist', emptyOutDir: true, assetsInlineLimit: 0 },
  test: { environment: 'jsdom', include: ['src/**/*.test.ts', 'src/**/*.test.tsx'] },
});
