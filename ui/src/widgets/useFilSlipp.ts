import { useState, type DragEvent } from 'react';

/**
 * Drop handling for a box inside the window: the files dropped on it go to `onFiler` and stop there,
 * so the shell's window-wide drop (a new voucher) does not also take them. `over` counts enter/leave
 * pairs, since moving over a child element leaves the box before it enters the child.
 */
export function useFilSlipp(onFiler: (filer: FileList) => void) {
  const [over, settOver] = useState(0);
  const stopp = (e: DragEvent) => {
    e.preventDefault();
    e.stopPropagation();
  };
  return {
    over: over > 0,
    slippHendelser: {
      onDragEnter: (e: DragEvent) => {
        stopp(e);
        settOver((n) => n + 1);
      },
      onDragOver: stopp,
      onDragLeave: (e: DragEvent) => {
        e.stopPropagation();
        settOver((n) => Math.max(0, n - 1));
      },
      onDrop: (e: DragEvent) => {
        stopp(e);
        settOver(0);
        onFiler(e.dataTransfer.files);
      },
    },
  };
}
