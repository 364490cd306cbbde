document.documentElement.dataset.plassholder = 'ja';
